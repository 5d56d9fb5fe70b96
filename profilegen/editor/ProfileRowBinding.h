#pragma once
// Carries values between the profile record and the option rows. The rows
// are the working copy while the user edits; values travel only when a
// profile is loaded (Push), saved (Collect) or the rows are blanked (Clear).
//
// A row whose editor could not be made shows no value and reads back empty.

#include "editor/ProfileRows.h"

#include "profile/ProfileDocument.h"

class ProfileRowBinding {
public:
    // Empties every text row, unchecks the font styles and selects "Default"
    // in every toolbar row. The colours and the block level stay; the record
    // is not touched.
    static void Clear(const ProfileRows& rows);

    // Shows the record in the rows. Trims the record's submit text; list
    // entries beyond the rows are ignored. Rows the record does not set keep
    // what they show (a load blanks them first). A colour that does not parse
    // shows the start colour.
    static void Push(ProfileDocument& doc, const ProfileRows& rows);

    // Copies every row into the record (reset by the caller): texts exactly as
    // the rows hold them, the two font numbers trimmed and read as integers,
    // empty blocker texts replaced by their level's fixed name.
    static void Collect(const ProfileRows& rows, ProfileDocument& doc);

    // The caption of block level 0 to 3 that stands for an empty one.
    static LPCSTR BlockerFixedName(int level);
};
