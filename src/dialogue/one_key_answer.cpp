#include "dialogue/one_key_answer.h"

#include "dialogue/messages.h"

namespace zelbo {

std::optional<char> one_key_answer(Console& c, std::string_view allowed) {
    const Key key = get_key(c);
    char answer = static_cast<char>(key.ch);
    if (answer >= 'a' && answer <= 'z') answer = static_cast<char>(answer - 'a' + 'A');
    if (!key.special() && allowed.find(answer) != std::string_view::npos) return answer;
    show_wrong_entry(c);
    return std::nullopt;
}

}  // namespace zelbo
