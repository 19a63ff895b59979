#include "ui/windows/ConverterPage.h"

#include "core/files/PathRules.h"
#include "core/tasks/ConvertFile.h"
#include "ui/qt/FieldAccess.h"
#include "ui/qt/TextCodec.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

ConverterPage::ConverterPage(QObject& owner, const Controls& controls)
    : QObject(&owner), form_(controls), designedText_(controls.intro.text(), controls.notation.text())
{
    connect(&form_.convert, &QPushButton::clicked, this, &ConverterPage::convertWanted);
    connect(&form_.writeAs, &QComboBox::currentIndexChanged, this, &ConverterPage::writeAsChanged);
}

core::ConvertTarget ConverterPage::target() const
{
    // The choice's rows in the form's order.
    constexpr core::ConvertTarget targets[] = {core::ConvertTarget::PairsSwapped, core::ConvertTarget::BigEndian,
                                               core::ConvertTarget::ByteSwapped, core::ConvertTarget::LittleEndian};
    const int row = form_.writeAs.currentIndex();
    return row >= 0 && row < static_cast<int>(std::size(targets)) ? targets[row] : core::ConvertTarget::PairsSwapped;
}

std::string ConverterPage::outputPath() const
{
    const QString shown = form_.output.text();
    if (!proposedOutput_.empty() && shown == proposedShown_)
        return proposedOutput_;
    return PathFromQt(shown);
}

void ConverterPage::proposeOutput(const core::ImageLocation& image)
{
    proposedFor_ = image;
    proposedOutput_ = core::ProposedOutputFor(image, core::ExtensionOf(target()));
    // The image's own name (a .z64 to be written big-endian) would be the
    // image itself, which Convert refuses: nothing is proposed then.
    if (core::LeadsToTheInput(proposedOutput_, image))
        proposedOutput_.clear();
    form_.output.setText(PathToQt(proposedOutput_));
    proposedShown_ = form_.output.text();
}

void ConverterPage::forgetProposal()
{
    SetFieldString(&form_.output, "");
    proposedOutput_.clear();
    proposedFor_ = {};
}

void ConverterPage::writeAsChanged()
{
    // The pair swap keeps the page's own two lines; the other choices say
    // what they write instead. Translated as the window's own texts.
    const struct {
        const char* first;
        const char* second;
    } texts[] = {
        {nullptr, nullptr},
        {QT_TRANSLATE_NOOP("MainWindow", "This part will write your N64-file in big-endian order"),
         QT_TRANSLATE_NOOP("MainWindow", "(.z64), the cartridge's own, from any known order.")},
        {QT_TRANSLATE_NOOP("MainWindow", "This part will write your N64-file byte-swapped"),
         QT_TRANSLATE_NOOP("MainWindow", "(.v64): the two bytes of every 16-bit pair exchanged.")},
        {QT_TRANSLATE_NOOP("MainWindow", "This part will write your N64-file in little-endian"),
         QT_TRANSLATE_NOOP("MainWindow", "order (.n64): every 32-bit word reversed.")},
    };
    const auto& text = texts[static_cast<std::size_t>(target())];
    form_.intro.setText(text.first ? QCoreApplication::translate("MainWindow", text.first) : designedText_.first);
    form_.notation.setText(text.second ? QCoreApplication::translate("MainWindow", text.second) : designedText_.second);
    // Sized to their texts, as every label of the window is.
    form_.intro.adjustSize();
    form_.notation.adjustSize();
    if (!proposedFor_.path.empty() && form_.output.text() == proposedShown_)
        proposeOutput(proposedFor_);
}
