#pragma once

#include "core/text/TextRun.h"

#include <QPlainTextEdit>

#include <memory>
#include <vector>

// The bytes around a hit of the Text Finder, as a hex view: a line for the
// hit (offset, address, encoding, text), then the big-endian image's bytes
// sixteen a line, each line with its offset, its address and the bytes as
// ASCII, the hit's own bytes marked. Read-only, in the fixed font.
class HitBytesView : public QPlainTextEdit {
    Q_OBJECT

public:
    // Lines before and after the hit's own.
    static constexpr std::uint64_t ContextLines = 2;
    // Of a longer hit, the first lines only.
    static constexpr std::uint64_t MostHitLines = 32;

    explicit HitBytesView(QWidget* parent = nullptr);

    void showHit(std::shared_ptr<const std::vector<unsigned char>> image, const core::TextRun& hit,
                 const QString& encoding);

    QSize sizeHint() const override;
};
