/*
 * Turns command arguments of the form FAMILY|WEIGHT|SIZES|CHARACTERS, with an optional fifth
 * field, into a list of distinct font faces. Each argument is split into fields, its characters
 * are gathered into one set, and a request is made for every listed size. Requests that agree in
 * family, weight and pixel size are merged, so the order of first appearance is kept. Malformed
 * input ends in a std::runtime_error that quotes the argument.
 */
#include "FaceList.h"

#include <charconv>
#include <stdexcept>

namespace glyphtool {

namespace {

// Empty parts are kept, so the result has at least one element, and "12,,14" gives three. The
// views point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string_view::npos) {
            return parts;
        }
        from = at + 1;
    }
}

// The whole text must be digits of `base`: from_chars takes no "0x" prefix, so callers strip it,
// and stopping early, overflow or empty text throws.
long Number(std::string_view text, int base, const std::string& argument)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw std::runtime_error("not a number: \"" + std::string(text) + "\" in " + argument);
    }
    return value;
}

// The code points of UTF-8 `text` (well-formed: it comes from our own build files).
void AddCharacters(std::string_view text, std::set<char32_t>& to, const std::string& argument)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > text.size()) {
            throw std::runtime_error("broken UTF-8 in " + argument);
        }
        // The shift leaves the lead byte's payload bits: for 0xC3 0xA9 the length is 2, the mask
        // 0x1F and the start 3, and the next byte makes it 0xE9.
        char32_t character = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            character = character << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        to.insert(character);
        i += length;
    }
}

void AddWord(std::string_view word, std::set<char32_t>& to, const std::string& argument)
{
    const std::size_t dash = word.find('-', 1);
    // Only a range has the hexadecimal form; a lone "0x41" is taken as its four literal
    // characters. A space or "|" separates fields or words, so it has to be given as a range such
    // as 0x20-0x20.
    if (word.starts_with("0x") && dash != std::string_view::npos &&
        word.substr(dash + 1).starts_with("0x")) {
        // For "0x20-0x7E" the dash is at 4, giving "20" and "7E", both ends included.
        const long first = Number(word.substr(2, dash - 2), 16, argument);
        const long last = Number(word.substr(dash + 3), 16, argument);
        if (first > last || last > 0x10FFFF) {
            throw std::runtime_error("bad range " + std::string(word) + " in " + argument);
        }
        for (long c = first; c <= last; ++c) {
            to.insert(static_cast<char32_t>(c));
        }
        return;
    }
    AddCharacters(word, to, argument);
}

} // namespace

std::vector<FaceRequest> ReadFaceList(const std::vector<std::string>& arguments)
{
    std::vector<FaceRequest> faces;
    for (const std::string& argument : arguments) {
        const auto fields = Split(argument, '|');
        if (fields.size() != 4 &&
            !(fields.size() == 5 && (fields[4] == "message" || fields[4] == "fine"))) {
            throw std::runtime_error("expected FAMILY|WEIGHT|SIZES|CHARACTERS[|message|fine]: " +
                                     argument);
        }
        const bool message = fields.size() == 5 && fields[4] == "message";
        const bool fine = fields.size() == 5 && fields[4] == "fine";
        if (fields[0].empty() || (fields[1] != "bold" && fields[1] != "normal")) {
            throw std::runtime_error("bad family or weight in " + argument);
        }
        std::set<char32_t> characters;
        for (const std::string_view word : Split(fields[3], ' ')) {
            if (!word.empty()) {
                AddWord(word, characters, argument);
            }
        }
        for (const std::string_view size : Split(fields[2], ',')) {
            FaceRequest request{std::string(fields[0]),
                                fields[1] == "bold",
                                static_cast<int>(Number(size, 10, argument)),
                                characters,
                                message,
                                fine};
            if (request.pixelSize < 1 || request.pixelSize > 200) {
                throw std::runtime_error("bad pixel size in " + argument);
            }
            auto same = faces.begin();
            while (same != faces.end() &&
                   (same->family != request.family || same->bold != request.bold ||
                    same->pixelSize != request.pixelSize)) {
                ++same;
            }
            if (same == faces.end()) {
                faces.push_back(std::move(request));
            } else {
                // A repeated face gains the new characters; one message mark is enough, but fine
                // survives only if every merged request has it.
                same->characters.insert(characters.begin(), characters.end());
                same->message = same->message || request.message;
                same->fine = same->fine && request.fine;
            }
        }
    }
    // Counted after merging, so marking the same face twice passes, while one marked argument with
    // two different sizes fails.
    int messages = 0;
    for (const FaceRequest& face : faces) {
        messages += face.message ? 1 : 0;
    }
    if (messages != 1) {
        throw std::runtime_error("exactly one face must be marked |message");
    }
    return faces;
}

} // namespace glyphtool
