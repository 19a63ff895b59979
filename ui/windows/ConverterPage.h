#pragma once

#include "core/archive/ImageLocation.h"
#include "core/image/ConvertTarget.h"

#include <QObject>
#include <QString>

#include <string>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Converter page of the main window: "Write as", the Output field with
// the path it proposes for the image loaded, and the page's two lines that
// say what the choice writes. The conversion itself runs where the window's
// other work runs (a file at once, an archive on the worker).
class ConverterPage : public QObject {
    Q_OBJECT

public:
    struct Controls {
        QComboBox& writeAs;
        QLineEdit& output;
        QLabel& intro;
        QLabel& notation;
        QPushButton& convert;
    };
    ConverterPage(QObject& owner, const Controls& controls);

    // The order "Write as" asks for.
    core::ConvertTarget target() const;
    // The Output field's path: the proposal's own bytes while the field
    // still shows it, else the text as typed.
    std::string outputPath() const;
    // Proposes the Output path for the image in the order "Write as" asks.
    void proposeOutput(const core::ImageLocation& image);
    // The load went: the field empties and nothing is proposed.
    void forgetProposal();

Q_SIGNALS:
    // "&Convert" was clicked.
    void convertWanted();

private:
    // "Write as" changed: the page says what the conversion does, and a
    // proposal the user left as it was follows the choice.
    void writeAsChanged();

    Controls form_;
    std::pair<QString, QString> designedText_; // the page's own two lines
    core::ImageLocation proposedFor_;          // the image the proposal is for
    std::string proposedOutput_;               // the proposal as bytes
    QString proposedShown_;                    // and as the field shows it
};
