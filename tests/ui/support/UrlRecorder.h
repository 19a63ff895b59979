#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Records the URLs the desktop was asked to open, in place of a file
// manager: set it with QDesktopServices::setUrlHandler(scheme, &recorder,
// "Open").
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void Open(const QUrl& url) { opened.append(url); }
};
