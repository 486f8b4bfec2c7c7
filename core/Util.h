#pragma once
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

// Formatted log messages. Used through its single instance, Singleton<Util>.
class Util {
public:
    // Logs `str` with its numbered placeholders replaced: Log("Find room:{0},Ip:{1}", name, ip).
    template <class... Args>
    void Log(const std::string& str, const Args&... msg) {
        Write(Format(str, {ToText(msg)...}));
    }

    // "{n}" becomes argument n and "{{" / "}}" a single brace; a placeholder without a matching
    // argument is kept as it stands.
    static std::string Format(const std::string& format, const std::vector<std::string>& args);

    // The pieces of `text` between separators, empty ones included ("a||b" gives "a", "", "b").
    static std::vector<std::string> Split(const std::string& text, char separator = '|');

private:
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(value);
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
    static void Write(const std::string& message);
};
