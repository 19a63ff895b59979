/*
 * Gathers the page's controls into a search request on demand and passes the button's click on as
 * searchWanted; it runs no search itself. The controls are held by reference, so each request sees
 * their current state, and they must outlive their use here.
 */
#include "ui/windows/StringParserPage.h"

#include "core/files/PathRules.h"
#include "core/numbers/IntegerText.h"
#include "core/strings/ScanReading.h"
#include "ui/qt/TextCodec.h"
#include "ui/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A control's text ends at its first zero character.
QString ControlText(const QString& text) { return text.left(text.indexOf(QChar(u'\0'))); }

} // namespace

StringParserPage::StringParserPage(QObject& owner, const Controls& controls) : QObject(&owner), form_(controls)
{
    connect(&form_.search, &QPushButton::clicked, this, &StringParserPage::searchWanted);
}

core::ImageSearch StringParserPage::searchOf(const core::ImageLocation& image) const
{
    core::ImageSearch search;
    search.allowed = core::AllowedChars::Build(form_.numbers.isChecked(), form_.specialChars.isChecked());
    // Without a zero character indexOf gives -1, and left(-1) keeps the whole text.
    search.minimum = core::TextToInteger(ControlText(form_.minimumLength.Text()).toStdString());
    search.byteFlip = form_.byteFlip.isChecked();
    search.image = image;
    // Beside the image's file: an archive's directory for an image inside it.
    const std::string exportName = PathFromQt(ControlText(form_.exportPath.text()));
    if (!exportName.empty())
        search.exportPath = core::ExportPath(search.image.path, exportName);
    return search;
}

void StringParserPage::followFirstWord(core::ByteOrder firstWord)
{
    // When there is no answer for this order, the box stays as it was.
    if (const auto flip = core::ReadableByteFlip(firstWord))
        form_.byteFlip.setChecked(*flip);
}
