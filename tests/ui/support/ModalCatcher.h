#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

// Watches for modal message boxes while a test drives a handler, records
// what each one said and closes it with its OK button, so that no box is
// ever left blocking a test.
class ModalCatcher : public QObject {
    Q_OBJECT

public:
    struct Box {
        QString objectName; // "ErrorReport" or "InformationBox"
        QString title;
        QString text;
        QString details;    // the informative text below it
        int icon = 0;       // QMessageBox::Icon
        int buttons = 0;    // number of buttons
        bool okIsDefault = false;
        bool okIsEscape = false;
        QString parentName; // the object name of the window it belongs to
    };

    ModalCatcher();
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
};
