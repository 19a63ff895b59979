#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace core {

// A text that many entries hold at once, kept once: every rom of a DAT game
// is an entry named after the game, and a name copied into each would let a
// small file (one long name, thousands of roms) take gigabytes. Copying one
// copies a pointer; the text itself never changes.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::string text) // NOLINT: a text is a shared text
        : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text)))
    {
    }
    SharedText(const char* text) : SharedText(std::string(text)) {} // NOLINT

    const std::string& str() const { return text_ ? *text_ : Empty(); }
    operator const std::string&() const { return str(); } // NOLINT: read as the text it is
    [[nodiscard]] bool empty() const { return !text_; }
    std::size_t size() const { return str().size(); }

    friend bool operator==(const SharedText& a, std::string_view b) { return std::string_view(a.str()) == b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }

private:
    static const std::string& Empty()
    {
        static const std::string empty;
        return empty;
    }

    std::shared_ptr<const std::string> text_;
};

} // namespace core
