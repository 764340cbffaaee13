/*
 * CreateForm queues callbacks that Run calls in order; each builds a form, sets the caller's
 * pointer and passes the form to Adopt, so forms_ owns every created form together with the
 * callback that clears that pointer. Run shows the first form it created and then enters the event
 * loop.
 */
#include "Forms.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QLibraryInfo>
#include <QPointer>
#include <QScreen>
#include <QTranslator>
#include <stdexcept>

namespace platform {

TForm::TForm(QWidget* parent) : QMainWindow(parent) {}

void TForm::FixBorder() {
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}

void TForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show centres the window; later shows leave it where the user moved it.
    if (positioned_) return;
    positioned_ = true;
    if (const QScreen* s = screen()) {
        // The frame geometry includes the title bar, so the whole window is centred in the
        // screen's available area.
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

TApplication::TApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {}

TApplication::~TApplication() {
    // The last form goes first, and each form is destroyed before its callback clears the caller's
    // pointer to it.
    while (!forms_.empty()) {
        TOwnedForm owned = std::move(forms_.back());
        forms_.pop_back();
        owned.form.reset();
        owned.onDestroy();
    }
}

void TApplication::Initialize() {
    // An application object that already exists is left alone and not owned; qt_ holds only one
    // made here.
    if (!QApplication::instance()) qt_ = std::make_unique<QApplication>(argc_, argv_);
}

void TApplication::Run() {
    if (!QApplication::instance()) throw std::logic_error("Application.Initialize was not called");
    // The queue is moved out first, so a callback that calls CreateForm adds to a fresh queue
    // instead of the one being walked.
    auto pending = std::move(pending_);
    pending_.clear();
    const std::size_t first = forms_.size();
    for (const auto& create : pending) create();
    // forms_[first] is the first form this Run created; when it created none, nothing is shown.
    if (forms_.size() > first) forms_[first].form->show();
    QApplication::exec();
}

void TApplication::ProcessMessages() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void TApplication::SetTitle(const QString& title) { QGuiApplication::setApplicationDisplayName(title); }

QString TApplication::ToolkitTranslationFile(const QString& language) {
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_%1.qm").arg(language));
}

bool TApplication::LoadToolkitTranslation(const QString& language) {
    static QPointer<QTranslator> installed;  // owned by the application object
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    // The exact file only: QTranslator would otherwise fall back to other
    // names, down to a catalogue of another language.
    const QString file = ToolkitTranslationFile(language);
    if (!QFileInfo(file).isFile()) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file)) return false;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
    }
    translator->setParent(app);
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    return true;
}

void TApplication::Adopt(std::unique_ptr<QWidget> form, std::function<void()> onDestroy) {
    forms_.push_back({std::move(form), std::move(onDestroy)});
}

}  // namespace platform
