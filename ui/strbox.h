#pragma once

#include <QWidget>

// The Strings window: the search's report lines.
class TStringBox : public QWidget {
    Q_OBJECT

public:
    explicit TStringBox(QWidget* parent = nullptr);
};

extern TStringBox* StringBox;
