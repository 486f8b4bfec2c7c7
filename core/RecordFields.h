#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

// Turns a saved record into its one-line JSON and back from one list of its fields. A record lists
// them once, in file order, in a static member
//
//     template <class Self, class Field> static void Fields(Self& self, Field&& field) {
//         field("passLevel", self.passLevel, 1);  // name, member, value when absent or damaged
//         ...
//     }
//
// and both directions walk that list. A member held at run time only (a picture) is a shared
// pointer: always written as null and never read.
class RecordFields {
public:
    template <class R>
    static void Write(const R& record, std::string& out) {
        JsonWriter w(out);
        w.BeginObject();
        R::Fields(record, [&w](const char* name, const auto& field, const auto&) {
            if constexpr (IsRunTimeOnly<decltype(field)>)
                w.MemberNull(name);
            else
                w.Member(name, field);
        });
        w.EndObject();
    }

    // False when `j` is not an object. A member of the wrong kind takes its listed value alone, the
    // others are kept; `damaged` then names what was replaced (else it is left empty).
    template <class R>
    static bool Read(const nlohmann::json& j, R& record, std::string& error, std::string& damaged) {
        JsonReader r(j);
        if (!r.ok()) {
            error = r.error();
            return false;
        }
        R::Fields(record, [&r](const char* name, auto& field, const auto& fallback) {
            if constexpr (!IsRunTimeOnly<decltype(field)>) r.Read(name, field, fallback);
        });
        damaged = r.defaulted();
        return true;
    }

private:
    template <class T>
    struct SharedPointer : std::false_type {};
    template <class T>
    struct SharedPointer<std::shared_ptr<T>> : std::true_type {};
    template <class F>
    static constexpr bool IsRunTimeOnly = SharedPointer<std::remove_cvref_t<F>>::value;
};
