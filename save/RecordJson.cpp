#include "save/RecordJson.h"

#include "engine/platform/SafeJson.h"

namespace {
// Lists the member names of the top-level object as they appear in the text. (The parser's own
// event callback would do it in the same pass, but it rescans the enclosing object at the end of
// every nested one, which is quadratic in the number of members.)
class TopLevelKeys : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TopLevelKeys(std::vector<std::string>& keys) : keys_(keys) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t& name) override {
        if (depth_ == 1) keys_.push_back(name);
        return true;
    }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Enter() {
        ++depth_;
        return true;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    std::vector<std::string>& keys_;
    int depth_ = 0;
};
}  // namespace

bool RecordJson::Parse(std::string_view text, nlohmann::json& out, std::vector<std::string>* topLevelKeys,
                       std::string& error) {
    if (!SafeJson::Parse(text, out, error, MaxTextSize)) return false;
    if (topLevelKeys) {
        TopLevelKeys collector(*topLevelKeys);
        nlohmann::json::sax_parse(text, &collector);
    }
    return true;
}
