#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSet>

class QWidget;

// The fixed layout of a form, as designed at the program's own font, laid out
// again for the fonts its controls really have. A platform theme puts the
// desktop's font in place of the program's after the windows exist, and an
// application can set fonts per class, so the font of a control is known only
// when it changes; every such change (and a change of style) fits the layout
// again, once, on the next turn of the event loop or at the window's showing,
// whichever comes first.
//
// The fit scales every designed coordinate by how much more room the texts
// need than at the designed font: across by the widest growth of a caption
// (or of a plain run of text, for the inputs and lists), down by the growth
// of the line height. Every caption grew by at most that factor and its room
// by at least it, so what fitted at the designed font fits at any larger one;
// at the designed font both factors are exactly 1 and every control keeps its
// designed place. A smaller font keeps the designed layout. A picture, and a
// frame round pictures only, keeps its size, centred where it was designed.
class DesignedLayout : public QObject {
    Q_OBJECT

public:
    // Takes the designed place of every control of the window's form (each
    // descendant with a name of its own, but those their parent places, such
    // as tab pages) as they stand now: call it right after setupUi.
    explicit DesignedLayout(QWidget& window);

    // The controls inside this one are placed by it or by the window (in its
    // Fitted handler); they still count for the factors.
    void LeaveInside(const QWidget* container);
    // A control whose text is not part of the design (a file name, a rule
    // drawn to the width it has) does not count for the factors.
    void Unmeasured(const QWidget* control);

    // A designed coordinate or size as the fonts of now need it.
    int X(int designed) const;
    int Y(int designed) const;
    QSize Size(QSize designed) const { return {X(designed.width()), Y(designed.height())}; }
    // Where a control of the form stands now: its designed place, scaled.
    QRect Place(const QWidget* control) const;

    // Works the factors out for the fonts the controls have now, places every
    // control and emits Fitted. Called by itself; a window calls it when it
    // must be fitted before it goes on.
    void Fit();
    // Fits now if a font changed since the last fit.
    void FitIfDue();

Q_SIGNALS:
    // After every fit: the window sizes itself and what its form leaves to it.
    void Fitted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget* widget);
    void MeasureGrowth();
    bool KeepsItsSize(const QWidget* control) const;
    bool PlacedByForm(const QWidget* control) const;

    QWidget& window_;
    QList<QWidget*> controls_; // in the form's order: parents before children
    QHash<const QWidget*, QRect> designed_;
    QSet<const QWidget*> leftInside_;
    QSet<const QWidget*> unmeasured_;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    bool due_ = false;
    bool fitting_ = false;
};
