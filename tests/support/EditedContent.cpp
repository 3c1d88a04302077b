/*
 * Changes one value in a parsed JSON document, found by its pointer, and writes the whole document
 * out again with two-space indentation.
 */
#include "tests/support/EditedContent.h"

#include <fstream>
#include <string>

namespace Velmora::Testing {

std::filesystem::path WriteEditedCopy(const std::filesystem::path& file, const char* pointer,
                                      const nlohmann::json& value, const std::filesystem::path& folder) {
    std::ifstream in(file);
    nlohmann::json content = nlohmann::json::parse(in);
    const nlohmann::json::json_pointer at(pointer);
    if (!value.is_null()) {
        content[at] = value;
    } else if (nlohmann::json& holder = content[at.parent_pointer()]; holder.is_array()) {
        // An array erases by index, so the pointer's last token is turned into a number:
        // "/levels/2" removes the third element.
        holder.erase(std::stoul(at.back()));
    } else {
        holder.erase(at.back());
    }
    const std::filesystem::path copy = folder / file.filename();
    std::ofstream(copy) << content.dump(2);
    return copy;
}

} // namespace Velmora::Testing
