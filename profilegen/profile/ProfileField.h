#pragma once
// The profile file format as one table: every line the writer may emit, in
// the order it emits them, with the tag, the record member it carries, the
// section it belongs to, how its value is read and the range in which a number
// is written. The writer walks the table from top to bottom; the reader looks
// a tag up in it. Adding a setting means adding one row here.

#include "profile/ProfileDocument.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct ProfileField {
    enum class Section : std::uint8_t { Config, Sponsor };

    enum class Kind : std::uint8_t {
        Text,     // replaced by the value read; written when not empty
        Title,    // Text, but keeps its first kAppTitleReadLength characters when read
        Number,   // replaced by the atoi value read; written when inside the range
        Sum,      // each line read adds its atoi value; written when inside the range
        Bounded,  // replaced only by a value read inside the range; written when inside it
        List,     // each line read appends an entry; one line written per entry
        Heading,  // no setting: text the writer puts between the lines
    };

    std::string_view tag;  // lower case, without the angle brackets; empty for a heading
    Section section;
    Kind kind;
    CString ProfileDocument::*text = nullptr;
    LONG ProfileDocument::*number = nullptr;
    CStringArray ProfileDocument::*list = nullptr;
    LONG low = 0;  // the range of a number, both ends included
    LONG high = 0;
    // A number row's heading, written right before its line and only with it;
    // a heading row's text, written always.
    std::string_view lead = {};
    // Written by the writer but never looked up by the reader (the second
    // startpage line), or read but never written (buttonsize).
    bool repeat = false;
    bool readOnly = false;

    bool inRange(LONG v) const { return v >= low && v <= high; }

    // Every row, in the order the writer emits them.
    static std::span<const ProfileField> All();

    // A tag of up to kLongest bytes, as the reader looks it up: its bytes
    // packed into words from the lowest byte up, zeros past its end, and its
    // length. Two tags are equal exactly when their keys are, and comparing
    // keys costs a few integer compares. The reader packs the words as it
    // lower-cases the line, so a lookup never reads the tag back from memory
    // at an offset its stores did not write (that stalled every lookup).
    struct Key {
        static constexpr std::size_t kLongest = 24;
        std::uint64_t words[kLongest / 8] = {};
        std::size_t length = 0;

        // Null for a tag longer than kLongest, which no row has.
        static constexpr std::optional<Key> Of(std::string_view tag)
        {
            if (tag.size() > kLongest)
                return std::nullopt;
            Key key;
            key.length = tag.size();
            for (std::size_t i = 0; i < tag.size(); ++i)
                key.words[i / 8] |= std::uint64_t{static_cast<unsigned char>(tag[i])} << 8 * (i % 8);
            return key;
        }
        bool operator==(const Key&) const = default;
    };

    // The row the reader applies for `tag` (lower case) in `section`; null
    // when the section has no such tag.
    static const ProfileField* Find(Section section, const Key& tag);
};
