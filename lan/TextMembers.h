#pragma once
#include <optional>
#include <string>

#include "core/JsonWriter.h"

// Writes members whose values are texts or null, in the order given: pairs of name and pointer
// to the optional text. The match messages and the profile they carry are all made of these.
template <class Members>
void WriteTextMembers(JsonWriter& w, const Members& members) {
    for (const auto& [key, value] : members) {
        if (*value)
            w.Member(key, **value);
        else
            w.MemberNull(key);
    }
}
