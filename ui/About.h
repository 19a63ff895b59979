#pragma once

#include <QWidget>

// The About window: logo, title, version, the scrolling credits and the
// member panel.
class TAboutBox : public QWidget {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

extern TAboutBox* AboutBox;
