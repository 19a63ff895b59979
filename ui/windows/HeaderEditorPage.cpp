/*
 * Fills form fields from a cartridge image's header and writes edited ones back. showHeader keeps
 * the snapshot it displayed in loaded_, and writeHeader goes ahead only when that snapshot is for
 * the same path, editing a copy of its header. forgetLoad drops fields and snapshot together, so
 * showHeader has to store a new one before a write is possible again. Refusals and failures leave
 * writeHeader as exceptions.
 */
#include "ui/windows/HeaderEditorPage.h"

#include "core/archive/PackedImage.h"
#include "core/cartridge/HeaderCodec.h"
#include "core/files/CheckedFile.h"
#include "texts/FailureTexts.h"
#include "texts/WindowTexts.h"
#include "ui/qt/FieldAccess.h"
#include "ui/qt/WindowRefusal.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

HeaderEditorPage::HeaderEditorPage(QObject& owner, const Controls& controls) : QObject(&owner), form_(controls)
{
    MakeHeaderTextEntry(&form_.moduleName);
    MakeHeaderTextEntry(&form_.cartId);
    for (QComboBox* field : {&form_.manufacturer, &form_.country, &form_.size}) {
        field->setCurrentIndex(-1); // the lists offer entries; the fields start empty
        // Completion must not change the case of what is typed: "e" stays
        // "e", and only an exact "Europe" writes a country.
        field->completer()->setCaseSensitivity(Qt::CaseSensitive);
    }
    // The click is only passed on: the page does not know the selected path, so the receiver has
    // to call writeHeader with it.
    connect(&form_.write, &QPushButton::clicked, this, &HeaderEditorPage::writeWanted);
}

void HeaderEditorPage::clearFields()
{
    SetFieldString(&form_.moduleName, "");
    SetFieldString(&form_.cartId, "");
    SetFieldString(&form_.manufacturer, "");
    SetFieldString(&form_.country, "");
    SetFieldString(&form_.size, "");
}

void HeaderEditorPage::forgetLoad()
{
    clearFields();
    form_.gateReason.clear();
    loaded_.reset();
}

void HeaderEditorPage::showHeader(core::ImageSnapshot shown, core::ByteSource& image)
{
    const auto sizeName = core::SizeName(shown.size);
    if (!sizeName) {
        // The fields stay empty; the page says why, and where to look instead.
        form_.gateReason.setText(texts::HeaderGateText());
        // No header is read on this path; refuseWritesInsideArchive tests for one before it
        // replaces the reason set above.
        loaded_ = std::move(shown);
        return;
    }
    SetFieldString(&form_.size, *sizeName);

    shown.header = core::ReadHeaderImage(image);
    const core::HeaderFields fields =
        core::ReadHeader(*shown.header, [this](const std::string& name) { SetFieldString(&form_.moduleName, name); });
    SetFieldString(&form_.manufacturer, fields.manufacturer);
    SetFieldString(&form_.cartId, fields.cartId);
    SetFieldString(&form_.country, fields.country);
    // Set last: if a read above throws, loaded_ still holds what it held before, which is nothing
    // when forgetLoad ran first.
    loaded_ = std::move(shown);
}

void HeaderEditorPage::showWhyEmpty(const QString& reason) { form_.gateReason.setText(reason); }

void HeaderEditorPage::refuseWritesInsideArchive()
{
    // The fields show what the image holds; Change writes nothing into it.
    if (loaded_ && loaded_->header)
        form_.gateReason.setText(texts::FileCauseText(core::FileCause::InsideArchive));
}

void HeaderEditorPage::takeOwnWrite(const core::OwnWrite& write)
{
    if (loaded_)
        core::TakeOwnWrite(*loaded_, write);
}

void HeaderEditorPage::writeHeader(const core::ImageLocation& location, bool& reload)
{
    const std::string& image = location.path;
    if (image.empty())
        throw WindowRefusalError(WindowRefusal::NoFileSelected, image);
    core::RefuseInPlaceChange(location);
    if (!loaded_ || loaded_->path != image)
        throw WindowRefusalError(WindowRefusal::HeaderNotLoaded, image);
    const auto typedName = StorableFieldString(&form_.moduleName);
    const auto cartId = StorableFieldString(&form_.cartId);
    if (!typedName || !cartId)
        throw WindowRefusalError(WindowRefusal::Unstorable, image);

    // The refusals above come before the image is opened and before writing is emitted.
    auto file = core::CheckedFile::OpenExisting(image);
    Q_EMIT writing(image);
    try {
        core::CheckStillAsLoaded(*loaded_, file);
    } catch (const core::FileError& failure) {
        // Only a file changed since the load asks for a reload; any other FileError sets this to
        // false. Both are thrown on.
        reload = failure.cause() == core::FileCause::ChangedSinceLoad;
        throw;
    }
    const std::string name = core::FilledName(*typedName);
    if (name != *typedName)
        SetFieldString(&form_.moduleName, name);
    // A copy is edited, so loaded_ keeps the old header if the write or Close throws.
    core::HeaderImage header = *loaded_->header;
    // Of the form, only name, ID and country go into the header.
    core::WriteHeader(header, name, *cartId, FieldString(&form_.country));
    core::WriteHeaderImage(file, header);
    file.Close();
    // The next Change starts from the bytes just written.
    loaded_->header = header;
    Q_EMIT written(image);
}
