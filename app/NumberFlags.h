#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>

// Checks for the numeric flags. A value that is not a number within the range is refused
// with the range stated ("--frames: must be a whole number between 1 and 100000000"), never
// echoed back; an accepted one is rewritten in plain decimal for CLI11 to read, which would
// otherwise take "010" for octal.
CLI::Validator WholeNumberBetween(int64_t min, int64_t max);
CLI::Validator NumberBetween(double min, double max);
