#pragma once
// The directory as vCard, the address-book format of most other programs.
//
// Written as vCard 3.0: for each live entry a UID, N and FN from the names (FN the company
// when there is no name), ORG, ADR from street, city, state and zip, TEL and NOTE (the
// notes, one line each), in UTF-8, lines ended by CR LF and folded after 75 bytes.
//
// Read from vCard 2.1, 3.0 or 4.0: folded lines, quoted-printable values, UTF-8 (or
// Windows-1252, where the file or a CHARSET says so); of several ADR and TEL the preferred
// one, else a mobile number, else the first; the names come from N, else from FN; a card
// of KIND:org, or with ORG and no name, is a company's. Every other property is named in
// the losses.
#include <string>
#include <string_view>
#include <vector>

#include "contacts/contacts_text.h"

namespace contacts {

// The UID of an entry's card: the same for the same names and number in every export;
// `occurrence` tells apart entries that are equal in those.
std::string EntryUid(const DirectoryRecord& record, int occurrence);
std::string WriteVcards(const std::vector<DirectoryRecord>& entries);
// The contacts of a vCard file; a problem, with the line it is on, for one that is not (a
// line outside BEGIN:VCARD ... END:VCARD, a card without END:VCARD, binary bytes, an
// overlong line).
platform::Result<ContactsRead> ReadVcards(std::string_view text);
// True when the first line that is not blank opens a vCard.
bool LooksLikeVcard(std::string_view text);

}  // namespace contacts
