/*
 * Finds an open QMessageBox by polling every 5 ms, copies what it shows into a Box and then closes
 * it, which lets a blocking exec() return to the code under test.
 */
#include "ModalCatcher.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>

ModalCatcher::ModalCatcher(const QString& answer) : answer_(answer)
{
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalCatcher::Poll);
    timer_.start();
}

ModalCatcher::~ModalCatcher() = default;

void ModalCatcher::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // The record is complete and appended before any button is clicked, so a slot run by the click
    // already finds this box in Boxes().
    Box seen;
    seen.objectName = box->objectName();
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.details = box->informativeText();
    seen.icon = box->icon();
    seen.buttons = static_cast<int>(box->buttons().size());
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    seen.okIsDefault = ok && static_cast<QAbstractButton*>(box->defaultButton()) == ok;
    seen.okIsEscape = ok && box->escapeButton() == ok;
    seen.parentName = box->parentWidget() ? box->parentWidget()->objectName() : QString();
    QAbstractButton* answer = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        seen.buttonTexts << button->text();
        if (!answer_.isEmpty() && button->text() == answer_)
            answer = button;
    }
    seen.defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
    seen.escapeText = box->escapeButton() ? box->escapeButton()->text() : QString();
    boxes_.append(seen);
    // OK wins even when the box also has a button whose text equals answer_. Without either,
    // reject() closes the box, so the timer does not meet it again.
    if (ok)
        ok->click();
    else if (answer)
        answer->click();
    else
        box->reject();
}
