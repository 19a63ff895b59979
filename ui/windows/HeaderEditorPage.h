#pragma once

#include "core/archive/ImageLocation.h"
#include "core/cartridge/ImageSnapshot.h"
#include "core/files/ByteSource.h"

#include <QObject>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Header Editor page of the main window: the six header fields, the
// line that says why they stay empty or cannot be written, and what the
// last load showed, which "&Change" writes on the basis of.
class HeaderEditorPage : public QObject {
    Q_OBJECT

public:
    struct Controls {
        QLineEdit& moduleName;
        QComboBox& manufacturer;
        QComboBox& country;
        QComboBox& size;
        QLineEdit& cartId;
        QPushButton& write;
        QLabel& gateReason;
    };
    HeaderEditorPage(QObject& owner, const Controls& controls);

    // Shows the header of the image read from the source; an image of a
    // size the editor does not know leaves the fields empty and says why.
    void showHeader(core::ImageSnapshot shown, core::ByteSource& image);
    // The fields stay empty for the reason given (an archive without an image).
    void showWhyEmpty(const QString& reason);
    // The image lies inside an archive: a header shown is never written.
    void refuseWritesInsideArchive();
    // Empties the fields and forgets what the last load showed.
    void forgetLoad();
    // A write of the program's own (Fix Checksum): Change goes on without
    // a reload.
    void takeOwnWrite(const core::OwnWrite& write);
    // Writes the fields into the image, which must be the one loaded;
    // throws what refuses or fails. reload is set when the file changed
    // since the load, which the caller loads afresh then.
    void writeHeader(const core::ImageLocation& location, bool& reload);

Q_SIGNALS:
    // "&Change" was clicked.
    void writeWanted();
    // The write opened the image (the status strip names it).
    void writing(const std::string& image);
    // The write ended well.
    void written(const std::string& image);

private:
    void clearFields();

    Controls form_;
    // What the last successful header load showed; Change writes only on
    // this basis, and nothing after a load that failed.
    std::optional<core::ImageSnapshot> loaded_;
};
