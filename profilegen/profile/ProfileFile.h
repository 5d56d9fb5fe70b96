#pragma once
// The profile file format: lines of a tag in angle brackets followed by its
// value, in a configuration section ("<config>" to "</config>") and a sponsor
// section ("<sponsor>" to "</sponsor>"). Lines end with CR LF.

#include "profile/ProfileDocument.h"
#include "profile/ProfileField.h"

#include <functional>
#include <string>
#include <string_view>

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
    explicit ProfileFile(ProfileDocument& doc)
        : m_doc(doc)
    {
    }
    void ReadLine(std::string_view line);

private:
    void apply(const ProfileField& field, std::string_view value);

    ProfileDocument& m_doc;
    bool m_inConfig = false;
    bool m_inSponsor = false;
};
