/*
 * Fills the field from the saved emulator command and stores it again only on acceptance, so
 * cancelling changes nothing in the settings.
 */
#include "ui/windows/PreferencesDialog.h"

#include "ui/qt/ButtonPadding.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "ui_PreferencesDialog.h"

#include <QPushButton>

PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::PreferencesDialog>())
{
    ui_->setupUi(this);
    // The command is kept as the bytes typed, as the system's file names are.
    ui_->emulatorCommandEdit->setText(PathToQt(settings::EmulatorCommand()));
    for (QAbstractButton* button : ui_->buttons->buttons())
        KeepDesignedPadding(static_cast<QPushButton*>(button));
}

PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::accept()
{
    // Blanks around the command are dropped, so blanks alone are stored as an empty command.
    settings::RememberEmulatorCommand(PathFromQt(ui_->emulatorCommandEdit->text().trimmed()));
    QDialog::accept();
}
