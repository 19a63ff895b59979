/*
 * Offers the mounted volumes and remembers, for each root, the directory last shown on it. Refresh
 * rebuilds the entries, ShowDirectory selects the volume a directory lies on and records that
 * directory, and OnActivated returns to the recorded one when the user picks a volume. The first
 * two block the box's signals, so DriveChanged follows only from a user's choice.
 */
#include "ui/DriveComboBox.h"

#include <QDir>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>

namespace {
const int RootRole = Qt::UserRole;

bool IsUnder(const QString& directory, const QString& root)
{
    // The added slash keeps /mnt/usb2 from counting as part of /mnt/usb. The root "/" needs its
    // own case, as "//" would match no ordinary path.
    return root == QLatin1String("/") || directory == root
        || directory.startsWith(root + QLatin1Char('/'));
}
} // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, &TDriveComboBox::OnActivated);
    Refresh();
}

void TDriveComboBox::Refresh()
{
    // Qt's list leaves out the kernel's pseudo file systems (proc, sysfs,
    // cgroups and the like). The root is always offered, also when it is an
    // overlay that the list leaves out.
    QStringList roots{QStringLiteral("/")};
    QHash<QString, QString> labels;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        if (!roots.contains(root))
            roots << root;
        labels.insert(root, QString::fromLocal8Bit(volume.device()));
    }
    // "/" sorts before any longer path, so index 0, the fallback below, is the file system's root.
    std::sort(roots.begin(), roots.end());
    const QSignalBlocker blocker(this);
    // Must be read before clear, which drops the current entry. On the first call it is empty, and
    // the fallback applies.
    const QString selected = DriveRoot();
    clear();
    for (const QString& root : std::as_const(roots)) {
        const QString device = labels.value(root);
        // The device is shown only if it is a path, as in "/media/usb  [/dev/sdb1]"; a volume on
        // tmpfs shows its root alone.
        addItem(device.isEmpty() || device.startsWith(QLatin1Char('/')) == false
                    ? root
                    : root + QStringLiteral("  [") + device + QLatin1Char(']'),
                root);
    }
    const int index = findData(selected);
    setCurrentIndex(index >= 0 ? index : 0);
}

void TDriveComboBox::ShowDirectory(const QString& directory)
{
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i, RootRole).toString();
        // The longest root wins: /media/usb/a lies under both "/" and /media/usb, and the second
        // is chosen.
        if (IsUnder(directory, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best < 0)
        return;
    const QSignalBlocker blocker(this);
    setCurrentIndex(best);
    currentDirectories_.insert(itemData(best, RootRole).toString(), directory);
}

QString TDriveComboBox::DriveRoot() const
{
    return currentData(RootRole).toString();
}

void TDriveComboBox::OnActivated(int index)
{
    const QString root = itemData(index, RootRole).toString();
    // A volume not visited yet opens at its root, and so does one whose remembered directory no
    // longer exists.
    QString directory = currentDirectories_.value(root, root);
    if (!QDir(directory).exists())
        directory = root;
    currentDirectories_.insert(root, directory);
    Q_EMIT DriveChanged(directory);
}
