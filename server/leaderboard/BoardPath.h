#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Velmora::Board {

// "/lb/<write code>/add/<name>/<score>[/<seconds>[/<text>]]" answers "OK";
// "add-pipe/…" answers the board's first lines, as a read would.
struct AddRequest {
    bool answerBoard = false;
    std::string name;
    int64_t score = 0;
    int64_t seconds = 0;
    std::string text;
};

// "/lb/<read code>/pipe", "pipe/<take>" and "pipe/<skip>/<take>".
struct ReadRequest {
    int64_t skip = 0;
    // None given: as many as the server answers at most.
    int64_t take = -1;
};

// "/lb/<read code>/pipe-get/<name>": that name's line, or nothing.
struct ReadOneRequest {
    std::string name;
};

// A request that is none of these, with the reason.
struct BadRequest {
    std::string reason;
};

struct BoardPath {
    std::string code;
    // The request is an add (well formed or not), for the write code.
    bool writes = false;
    std::variant<AddRequest, ReadRequest, ReadOneRequest, BadRequest> request;
};

// Reads a request target as sent (path segments form-escaped: "+" a blank, "%xx" a byte; a
// query is ignored). Numbers are whole decimal ones from 0 to 2^31 - 1, what the game's client
// reads. Names and texts come decoded, not yet checked.
BoardPath ParseBoardPath(std::string_view target);

// The target with the code in it replaced by label, for the logs; any other target as it is.
std::string TargetWithCode(std::string_view target, std::string_view label);

// The form-style escaping undone: "+" is a blank, "%xx" the byte xx; a "%" without two
// hexadecimal digits stays as it is.
std::string FormDecode(std::string_view text);

} // namespace Velmora::Board
