/*
 * Ties the Escape key to a window through a QShortcut whose parent is that window, so the key
 * works for as long as the window exists.
 */
#include "ui/qt/WindowKeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void CloseOnEscape(QWidget* window)
{
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), window), &QShortcut::activated, window,
                     &QWidget::close);
}

void StopOrCloseOnEscape(QWidget* window, std::function<bool()> stop)
{
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), window), &QShortcut::activated, window,
                     [window, stop = std::move(stop)] {
                         // Each press asks stop() first; only its false closes the window.
                         if (!stop())
                             window->close();
                     });
}
