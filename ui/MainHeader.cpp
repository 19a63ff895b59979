// The header editor's two handlers: the load on every file-list selection
// and the write on "&Change".

#include "ui/Main.h"

#include "core/CheckedFile.h"
#include "core/HeaderCodec.h"
#include "core/PathRules.h"
#include "ui/ErrorReport.h"
#include "ui/FieldAccess.h"
#include "ui/TextCodec.h"

void ClearHeaderFields()
{
    SetFieldString(HauptF->CartName, "");
    SetFieldString(HauptF->CartID, "");
    SetFieldString(HauptF->Manufact, "");
    SetFieldString(HauptF->Country, "");
    SetFieldString(HauptF->CartSize, "");
    SetFieldString(HauptF->IntelName, "");
}

void THauptF::FileListBox1DblClick()
{
    RunGuarded([this] {
        ClearHeaderFields();
        const std::string image = SelectedImage();
        auto file = core::CheckedFile::OpenExisting(image);
        Dateiname->setText(PathToQt(core::FileNamePart(image)));

        const std::uint64_t size = file.Size();
        const auto sizeName = core::SizeName(size);
        if (!sizeName) {
            file.Close();
            return;
        }
        ProgressBar1->SetMaximum(size);
        SetFieldString(CartSize, *sizeName);
        IntelName->setText(PathToQt(core::ProposedOutputPath(image)));

        file.Seek(core::HeaderStart);
        // Each pair adds what comes before its first zero character.
        for (int pair = 0; pair < core::NamePairs; ++pair)
            SetFieldString(CartName, core::FieldText(FieldString(CartName) + core::ReadPair(file)));

        const std::string manufacturer = core::ReadPair(file);
        SetFieldString(Manufact, core::ManufacturerName(manufacturer[1]));
        SetFieldString(CartID, core::FieldText(core::ReadPair(file)));
        const std::string country = core::ReadPair(file);
        SetFieldString(Country, core::CountryName(country[0]));
        file.Close();
    });
}

void THauptF::Button2Click()
{
    RunGuarded([this] {
        const std::string image = SelectedImage();
        auto file = core::CheckedFile::OpenExisting(image);
        Dateiname->setText(PathToQt(core::FileNamePart(image)));
        if (!core::PassesSizeGate(file.Size())) {
            file.Close();
            return;
        }
        file.Seek(core::HeaderStart);

        if (FieldString(CartName).size() < core::FilledNameLength)
            SetFieldString(CartName, core::FilledName(FieldString(CartName)));
        const std::string name = FieldString(CartName);
        for (int pair = 0; pair < core::NamePairs; ++pair)
            core::WritePair(file, core::NamePairText(name, pair));

        core::WritePair(file, std::string{'\0', core::NintendoCode});
        core::WritePair(file, FieldString(CartID));
        if (const auto code = core::CountryCode(FieldString(Country)))
            core::WritePair(file, std::string{*code, '\0'});
        file.Close();
    });
}
