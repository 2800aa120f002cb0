/*
 * Writes colours as uppercase hex text, two digits per channel, and reads them back by turning the
 * digits into numbers first and choosing the layout by length afterwards, so the result is stored
 * only once the whole text has passed.
 */
#include "platform/services/ColorUtility.h"

namespace ws {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendByte(std::string& s, uint8_t v) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    s.push_back(kHex[v >> 4]);
    s.push_back(kHex[v & 15]);
}

}  // namespace

std::string ColorUtility::ToHtmlStringRGB(Color c) {
    std::string s;
    AppendByte(s, c.R8());
    AppendByte(s, c.G8());
    AppendByte(s, c.B8());
    return s;
}

std::string ColorUtility::ToHtmlStringRGBA(Color c) {
    std::string s = ToHtmlStringRGB(c);
    AppendByte(s, c.A8());
    return s;
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    if (text.size() < 2 || text[0] != '#') return false;
    text.remove_prefix(1);
    int d[8];
    // Stops at eight digits, the size of d; longer text is refused by the length checks below.
    for (size_t i = 0; i < text.size() && i < 8; ++i)
        if ((d[i] = HexDigit(text[i])) < 0) return false;
    uint8_t ch[4] = {0, 0, 0, 255};
    if (text.size() == 3) {
        // Times 17 doubles the digit: F gives 15 * 17 = 255 and 8 gives 136, which is 0x88.
        for (int i = 0; i < 3; ++i) ch[i] = static_cast<uint8_t>(d[i] * 17);
    } else if (text.size() == 6 || text.size() == 8) {
        for (size_t i = 0; i < text.size() / 2; ++i) ch[i] = static_cast<uint8_t>(d[2 * i] * 16 + d[2 * i + 1]);
    } else {
        return false;
    }
    out = Color::FromBytes(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

}  // namespace ws
