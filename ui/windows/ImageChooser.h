#pragma once

#include "core/archive/ArchiveReader.h"

#include <QDialog>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class ImageChooser;
}

// Asks which of an archive's images the selection is to be: a small modal
// list of their names inside the archive, the first one marked; OK (or a
// double-click, or Enter) takes the marked one, Cancel or Esc none. The
// list shows every name whole, at whatever font the desktop sets.
class ImageChooser : public QDialog {
    Q_OBJECT

public:
    ImageChooser(const QString& archiveName, const std::vector<core::ArchiveMember>& images, QWidget* parent);
    ~ImageChooser() override;

    // The row of the image marked in the list.
    std::optional<std::size_t> markedRow() const;

    // Shows the list over parent until the user answers: the image chosen,
    // or nothing.
    static std::optional<core::ArchiveMember> choose(QWidget* parent, const QString& archiveName,
                                                     const std::vector<core::ArchiveMember>& images);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Wide enough for the longest name and tall enough for a dozen, at the
    // font the list has now, and no larger than the screen.
    void fitToNames();

    std::unique_ptr<Ui::ImageChooser> ui_;
};
