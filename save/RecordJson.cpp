#include "save/RecordJson.h"

bool RecordJson::Parse(std::string_view text, nlohmann::json& out, std::vector<std::string>* topLevelKeys,
                       std::string& error) {
    if (text.size() > MaxTextSize) {
        error = "record text of " + std::to_string(text.size()) + " bytes is too large";
        return false;
    }
    nlohmann::json::parser_callback_t keepOrder = nullptr;
    if (topLevelKeys) {
        keepOrder = [topLevelKeys](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            if (depth == 1 && event == nlohmann::json::parse_event_t::key)
                topLevelKeys->push_back(parsed.get<std::string>());
            return true;
        };
    }
    try {
        out = nlohmann::json::parse(text, keepOrder);
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
}
