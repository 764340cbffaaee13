#pragma once
// Viewers that open a file or an address for a form. The program opens its
// manual and links by other means; these classes are kept for forms that want
// a replaceable viewer.
#include <QObject>
#include <QPointer>
#include <QWidget>

class TExternalFileViewer : public QObject {
    Q_OBJECT
public:
    TExternalFileViewer(QObject* AOwner, QWidget* AForm) : QObject(AOwner), FForm(AForm) {}
    virtual void OpenFile(const QString& path) = 0;
    virtual void OpenURL(const QString& url) = 0;

    // A new dummy viewer, owned by AOwner.
    static TExternalFileViewer* Factory(QObject* AOwner, QWidget* AForm);

protected:
    QPointer<QWidget> FForm;  // not owned
};

class TDummyExternalFileViewer : public TExternalFileViewer {
    Q_OBJECT
public:
    using TExternalFileViewer::TExternalFileViewer;
    void OpenFile(const QString&) override {}
    void OpenURL(const QString&) override {}
};
