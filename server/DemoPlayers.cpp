/*
 * Builds a repeatable list of players from fixed name tables and writes it to a store that has no
 * users yet. Make depends only on `count`: it walks the name styles in turn, so even a short list
 * mixes scripts. SeedIfEmpty checks the store first and then inserts the list one player at a
 * time.
 */
#include "server/DemoPlayers.h"

#include <string>

#include "server/ServiceLog.h"

namespace {
// The name parts of one language, with the order and separator that join them; an empty separator
// writes the two parts together.
struct NameStyle {
    std::vector<const char*> given;
    std::vector<const char*> family;
    bool familyFirst;
    const char* separator;
};

const std::vector<NameStyle>& Styles() {
    static const std::vector<NameStyle> styles = {
        {{"Emma", "Liam", "Olivia", "Noah", "Ava", "Mason", "Harper", "Ethan"},
         {"Johnson", "Walker", "Bennett", "Hughes", "Carter", "Murphy", "Reid"},
         false,
         " "},
        {{"Sofía", "Mateo", "Lucía", "Martín", "Valentina", "Diego"},
         {"García", "Martínez", "López", "Ruiz", "Peña"},
         false,
         " "},
        {{"Chloé", "Léa", "Théo", "Zoé", "Jérôme", "Hélène"},
         {"Lefèvre", "Moreau", "Girard", "Dubois", "Bérard"},
         false,
         " "},
        {{"Jürgen", "Anna", "Lukas", "Jönne", "Marie"},
         {"Müller", "Schäfer", "Weiß", "Becker", "Köhler"},
         false,
         " "},
        {{"Łukasz", "Zofia", "Wojciech", "Agnieszka", "Paweł"},
         {"Wiśniewski", "Nowak", "Kowalczyk", "Wójcik"},
         false,
         " "},
        {{"Алексей", "Мария", "Дмитрий", "Анна", "Иван", "Екатерина"},
         {"Смирнов", "Иванова", "Кузнецов", "Попова"},
         false,
         " "},
        {{"Σοφία", "Γιώργος", "Ελένη", "Νίκος"}, {"Παπαδοπούλου", "Οικονόμου", "Γεωργίου"}, false, " "},
        {{"結衣", "陽翔", "葵", "蓮", "さくら"}, {"田中", "佐藤", "鈴木", "高橋", "渡辺"}, true, " "},
        {{"伟", "芳", "娜", "敏", "静", "磊"}, {"王", "李", "张", "刘", "陈"}, true, ""},
        {{"민준", "서연", "지호", "하은", "도윤"}, {"김", "이", "박", "최", "정"}, true, ""},
        {{"محمد", "فاطمة", "أحمد", "ليلى", "يوسف"}, {"العلي", "حداد", "الخطيب", "منصور"}, false, " "},
        {{"अनन्या", "आरव", "प्रिया", "विहान"}, {"शर्मा", "पटेल", "गुप्ता", "सिंह"}, false, " "},
        {{"Çağla", "Emre", "Gülşen", "Barış"}, {"Yılmaz", "Demir", "Şahin", "Çelik"}, false, " "},
        {{"Lan", "Minh", "Thảo", "Quân"}, {"Nguyễn", "Trần", "Lê", "Phạm"}, true, " "},
        {{"Kwame", "Amara", "Chidi", "Zawadi", "Tendai"},
         {"Mensah", "Okafor", "Mwangi", "Diallo"},
         false,
         " "},
    };
    return styles;
}
}  // namespace

std::vector<UserRecord> DemoPlayers::Make(int count) {
    const auto& styles = Styles();
    std::vector<UserRecord> players;
    // A negative count would turn into a huge unsigned size here, so it reserves nothing; the loop
    // then makes no players either.
    players.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        const NameStyle& style = styles[i % styles.size()];
        // `round` counts the completed passes over the styles. With 15 styles, player 78 has style
        // 3 and round 5.
        size_t round = i / styles.size();
        const char* given = style.given[round % style.given.size()];
        // The extra step after each full pass over the given names keeps lists of equal length
        // from pairing up the same way again. Style 3 has five of each: round 0 gives "Jürgen
        // Müller", and round 5 takes family (1 + 5) % 5 = 1, "Jürgen Schäfer".
        const char* family = style.family[(round / style.given.size() + round) % style.family.size()];
        std::string name = style.familyFirst ? std::string(family) + style.separator + given
                                             : std::string(given) + style.separator + family;
        // Sixteen digits like a real Facebook id, spread out and distinct for any count the service allows.
        long long id = 1000000000000000LL + static_cast<long long>(i) * 829348951LL;
        players.push_back({std::to_string(id), name});
    }
    return players;
}

bool DemoPlayers::SeedIfEmpty(UserStore& store, int count, int64_t now) {
    if (count <= 0) return true;
    auto existing = store.CountUsers();
    if (!existing) return false;
    // A single existing user is enough to skip seeding, which still counts as success.
    if (*existing > 0) {
        ServiceLog::Info("demo players not added: the register already holds " + std::to_string(*existing) +
                         " users");
        return true;
    }
    for (const auto& p : Make(count)) {
        if (!store.InsertOrUpdate(p.facebookId, p.username, now)) return false;
    }
    ServiceLog::Info("added " + std::to_string(count) + " demo players");
    return true;
}
