#pragma once
// The form base class and the application object.
#include <QApplication>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A main window with a fixed client area (the central widget's fixed size,
// the menu bar outside it), that centres itself on the desktop when first shown.
class TForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

protected:
    // Call after the form definition is set up: fixes the window's size to
    // its client area and menu bar.
    void FixBorder();
    void showEvent(QShowEvent* event) override;

private:
    bool positioned_ = false;
};

// The application object: Initialize, CreateForm, Run, as the program entry
// uses them, and ProcessMessages for long computations.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Prepares the toolkit's application object.
    void Initialize();

    // Registers a form for creation when Run starts; the first one registered
    // becomes the main window. `ref` receives the instance, which the
    // application owns, and is cleared when the form is destroyed.
    template <class TFormClass>
    void CreateForm(TFormClass*& ref) {
        pending_.push_back([this, &ref] {
            auto form = std::make_unique<TFormClass>();
            ref = form.get();
            Adopt(std::move(form), [&ref] { ref = nullptr; });
        });
    }

    // Creates the registered forms, shows the main window and runs the event
    // loop until the main window closes.
    void Run();

    // Handles the pending events and returns.
    static void ProcessMessages();

    // The application's name as the user sees it: the title of its message
    // boxes, confirmations and error boxes.
    static void SetTitle(const QString& title);

    // Loads the toolkit's own translation of its texts (the standard buttons
    // of the boxes, the entry fields' context menus) for a language such as
    // "ru" from the toolkit's translations folder, whatever the user's locale,
    // in place of one loaded before. Needs the initialised application object.
    // False when that translation is not installed: the toolkit's texts then
    // stay as they were.
    static bool LoadToolkitTranslation(const QString& language);
    // The file LoadToolkitTranslation reads for the language.
    static QString ToolkitTranslationFile(const QString& language);

private:
    void Adopt(std::unique_ptr<QWidget> form, std::function<void()> onDestroy);

    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> qt_;
    std::vector<std::function<void()>> pending_;
    struct TOwnedForm {
        std::unique_ptr<QWidget> form;
        std::function<void()> onDestroy;
    };
    std::vector<TOwnedForm> forms_;  // destroyed before qt_
};

}  // namespace platform
