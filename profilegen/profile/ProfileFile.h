#pragma once
// The profile file format: lines of a tag in angle brackets followed by its
// value, in a configuration section ("<config>" to "</config>") and a sponsor
// section ("<sponsor>" to "</sponsor>"). Lines end with CR LF.

#include "profile/ProfileDocument.h"
#include "profile/ProfileField.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ProfileFile {
public:
    // The whole file for the record, in the fixed layout, with CR LF line ends.
    // Values are written as the record holds them, byte for byte.
    static std::string Compose(const ProfileDocument& doc);

    // The same bytes, handed to `sink` in pieces of a bounded size as they are
    // made, so a large profile is never held twice. Stops early, returning
    // false, when the sink returns false.
    using Sink = std::function<bool(std::string_view bytes)>;
    static bool Compose(const ProfileDocument& doc, const Sink& sink);

    // Reads lines into `doc`, one at a time, keeping the section state across
    // lines. A line is trimmed of white space at both ends; tags and markers
    // match without regard to case. Both directions follow ProfileField's table.
    explicit ProfileFile(ProfileDocument& doc) : m_doc(doc) {}
    void ReadLine(std::string_view line);

    // Called once `done` bytes of a file of `total` bytes have been read:
    // makes room in every list for as many entries again as the rest of the
    // file holds at the rate seen so far, so a large file fills its lists
    // without regrowing them (each regrowth moved every entry and touched
    // twice the memory).
    void ReserveForRest(std::uint64_t done, std::uint64_t total);

private:
    void apply(const ProfileField& field, std::string_view value);

    ProfileDocument& m_doc;
    // Entries this reader has appended, by row of ProfileField::All().
    std::vector<std::size_t> m_appended = std::vector<std::size_t>(ProfileField::All().size());
    bool m_inConfig = false;
    bool m_inSponsor = false;
};
