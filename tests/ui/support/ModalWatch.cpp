/*
 * Polls for an active modal window from the moment the application exists and times how long the
 * same one stays. Past the allowance it describes the window, closes it and fails the running
 * test, or ends the program when no test runs. The poll needs a running event loop, which a
 * blocking modal window provides itself.
 */
#include "ModalWatch.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace uitest {

QString DescribeModal(const QWidget& modal)
{
    QStringList texts;
    if (const auto* box = qobject_cast<const QMessageBox*>(&modal)) {
        texts << box->text();
        if (!box->informativeText().isEmpty())
            texts << box->informativeText();
    } else {
        for (const QLabel* label : modal.findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                texts << label->text();
        }
    }
    return QStringLiteral("\"%1\" (%2): \"%3\"")
        .arg(modal.windowTitle(), QString::fromLatin1(modal.metaObject()->className()),
             texts.join(QStringLiteral("\" \"")));
}

namespace {

class ModalWatch : public QObject {
public:
    explicit ModalWatch(QObject* parent) : QObject(parent)
    {
        // A tenth of the allowance: a window is taken at most that late.
        timer_.setInterval(UnexpectedModalMilliseconds / 10);
        connect(&timer_, &QTimer::timeout, this, &ModalWatch::Look);
        timer_.start();
    }

private:
    void Look()
    {
        // A program of the command-line tests makes no QApplication.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            // Forgetting the window here gives one that is hidden and shown again a fresh
            // allowance.
            watched_ = nullptr;
            return;
        }
        // The clock starts when a poll first sees the window, and a different window on top starts
        // it again.
        if (modal != watched_) {
            watched_ = modal;
            openFor_.start();
            return;
        }
        if (openFor_.elapsed() < UnexpectedModalMilliseconds)
            return;
        watched_ = nullptr;
        // The description is taken before the window closes, since closing may delete it.
        const QByteArray message = QStringLiteral("An unexpected modal window stayed open, closed by the watch: %1")
                                       .arg(DescribeModal(*modal))
                                       .toUtf8();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (!QTest::currentTestFunction())
            qFatal("%s", message.constData());
        // qFail marks the test as failed but does not leave it: the test goes on behind the closed
        // window.
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }

    QTimer timer_;
    // QPointer turns null when the window is destroyed, so a new one at the same address is not
    // taken for it.
    QPointer<QWidget> watched_;
    QElapsedTimer openFor_;
};

} // namespace
} // namespace uitest

namespace {
// Made with the application, before any test runs.
void InstallModalWatch() { new uitest::ModalWatch(QCoreApplication::instance()); }
} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallModalWatch)
