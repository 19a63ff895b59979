#pragma once

#include "core/files/Volumes.h"

#include <QComboBox>

#include <string>

// The drive list: the machine's mounted volumes, by their mount points. Each
// volume remembers the directory last browsed on it, as a drive's current
// directory does.
class DriveComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveComboBox(QWidget* parent = nullptr);

    // Re-reads the mounted volumes.
    void Refresh();
    // Selects the volume that holds the directory and makes the directory its
    // current one. Emits nothing.
    void ShowDirectory(const std::string& directory);
    std::string DriveRoot() const;

Q_SIGNALS:
    // The user chose a volume; the argument is that volume's current directory.
    void DriveChanged(const std::string& directory);

private:
    void OnActivated(int index);
    std::string RootAt(int index) const;

    core::VolumeDirectories currentDirectories_;
};
