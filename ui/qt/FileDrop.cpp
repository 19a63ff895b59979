/*
 * Decides whether a dragged or dropped file is taken. The first URL becomes a path that is checked
 * on disk, and that answer together with the actions the source offers settles whether the event
 * is accepted.
 */
#include "ui/qt/FileDrop.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <sys/stat.h>

std::optional<std::string> DroppedLocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return std::nullopt;
    const QUrl url = data->urls().first();
    if (!url.isLocalFile())
        return std::nullopt;
    // The path's own bytes, also for a name that is no valid UTF-8.
    const std::string path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
    // stat follows symbolic links, so a link to an ordinary file passes and a dangling one does
    // not.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return path;
}

bool AcceptAsCopy(QDropEvent* event)
{
    const Qt::DropActions offered = event->possibleActions();
    // Copy and move offered gives copy, link and move gives link, move alone is refused.
    const Qt::DropAction action = offered.testFlag(Qt::CopyAction)   ? Qt::CopyAction
                                  : offered.testFlag(Qt::LinkAction) ? Qt::LinkAction
                                                                     : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction || !DroppedLocalFile(event->mimeData())) {
        event->ignore();
        return false;
    }
    event->setDropAction(action);
    event->accept();
    return true;
}

bool PassUrlDropTo(QWidget* window, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The type is tested first, because the cast holds only for these three events.
    if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        || !static_cast<QDropEvent*>(event)->mimeData()->hasUrls())
        return false;
    QCoreApplication::sendEvent(window, event);
    return true;
}
