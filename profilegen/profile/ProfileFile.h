#pragma once
// The profile file format: lines of a tag in angle brackets followed by its
// value, in a configuration section ("<config>" to "</config>") and a sponsor
// section ("<sponsor>" to "</sponsor>"). Lines end with CR LF.

#include "profile/ProfileDocument.h"

#include <string>
#include <string_view>

class ProfileFile {
public:
    // The whole file for the record, in the fixed layout, with CR LF line ends.
    // Values are written as the record holds them, byte for byte.
    static std::string Compose(const ProfileDocument& doc);

    // Reads lines into `doc`, one at a time, keeping the section state across
    // lines. A line is trimmed of white space at both ends; tags and markers
    // match without regard to case.
    explicit ProfileFile(ProfileDocument& doc)
        : m_doc(doc)
    {
    }
    void ReadLine(const CString& line);

private:
    void applyConfig(std::string_view tag, const CString& value);
    void applySponsor(std::string_view tag, const CString& value);

    ProfileDocument& m_doc;
    bool m_inConfig = false;
    bool m_inSponsor = false;
};
