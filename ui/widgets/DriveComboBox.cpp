/*
 * Offers the mounted volumes in a combo box and keeps a current directory for each. Refresh
 * rebuilds the entries, with the mount point's bytes as item data; ShowDirectory selects the
 * volume for a directory and records it. Only a choice by the user reaches OnActivated, which
 * looks up the recorded directory and emits it.
 */
#include "ui/widgets/DriveComboBox.h"

#include "ui/qt/TextCodec.h"

#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>
#include <map>

namespace {
// Must stay Qt::UserRole: addItem stores its data argument there and findData searches there by
// default.
const int RootRole = Qt::UserRole;
} // namespace

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, &DriveComboBox::OnActivated);
    Refresh();
}

void DriveComboBox::Refresh()
{
    // Qt's list leaves out the kernel's pseudo file systems (proc, sysfs,
    // cgroups and the like). The root is always offered, also when it is an
    // overlay that the list leaves out.
    std::map<std::string, QString> devices{{"/", QString()}};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const std::string root = PathFromQt(volume.rootPath());
        // When several volumes share a mount point, the first one with a device name supplies the
        // label.
        if (!devices.count(root) || devices[root].isEmpty())
            devices[root] = QString::fromLocal8Bit(volume.device());
    }
    const QSignalBlocker blocker(this);
    // Read before clear(), which drops the current index and the data behind it.
    const std::string selected = DriveRoot();
    clear();
    for (const auto& [root, device] : devices) {
        const QString shown = PathToQt(root);
        addItem(device.startsWith(QLatin1Char('/')) ? shown + QStringLiteral("  [") + device + QLatin1Char(']') : shown,
                QByteArray::fromStdString(root));
    }
    const int index = findData(QByteArray::fromStdString(selected));
    // If the selected volume is gone, row 0 is taken. That is the root, as the map is sorted and
    // "/" comes before every longer mount point.
    setCurrentIndex(index >= 0 ? index : 0);
}

std::string DriveComboBox::RootAt(int index) const { return itemData(index, RootRole).toByteArray().toStdString(); }

void DriveComboBox::ShowDirectory(const std::string& directory)
{
    std::vector<std::string> roots;
    for (int i = 0; i < count(); ++i)
        roots.push_back(RootAt(i));
    // The result indexes roots, which was filled in row order, so it serves as the combo box row
    // too.
    const auto best = core::VolumeHolding(directory, roots);
    if (!best)
        return;
    const QSignalBlocker blocker(this);
    setCurrentIndex(static_cast<int>(*best));
    currentDirectories_.Remember(roots[*best], directory);
}

std::string DriveComboBox::DriveRoot() const { return currentIndex() < 0 ? std::string() : RootAt(currentIndex()); }

void DriveComboBox::OnActivated(int index)
{
    const std::string root = RootAt(index);
    const std::string directory = currentDirectories_.CurrentOf(root);
    currentDirectories_.Remember(root, directory);
    Q_EMIT DriveChanged(directory);
}
