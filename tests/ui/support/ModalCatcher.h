#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

// Watches for modal message boxes while a test drives a handler, records
// what each one said and closes it with its OK button, so that no box is
// ever left blocking a test. A question (no OK button) is answered with the
// button given, or else rejected as Esc would.
class ModalCatcher : public QObject {
    Q_OBJECT

public:
    struct Box {
        QString objectName; // "ErrorReport", "InformationBox" or "QuestionBox"
        QString title;
        QString text;
        QString details; // the informative text below it
        int icon = 0;    // QMessageBox::Icon
        int buttons = 0; // number of buttons
        bool okIsDefault = false;
        bool okIsEscape = false;
        QString parentName;      // the object name of the window it belongs to
        QStringList buttonTexts; // in the order the box shows them
        QString defaultText;     // the default button's, and Esc's
        QString escapeText;
    };

    // answer: the text of the button that answers a question ("&Replace").
    explicit ModalCatcher(const QString& answer = QString());
    ~ModalCatcher() override;

    const QVector<Box>& Boxes() const { return boxes_; }
    int Count() const { return static_cast<int>(boxes_.size()); }
    // What the first box said, or "" while there was none.
    QString FirstText() const { return boxes_.isEmpty() ? QString() : boxes_.first().text; }
    void Clear() { boxes_.clear(); }

private:
    void Poll();

    QTimer timer_;
    QVector<Box> boxes_;
    QString answer_;
};
