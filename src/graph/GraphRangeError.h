#pragma once

#include <stdexcept>
#include <string>

// The one failure the graph's members raise: an index outside its table, or a time too far
// from the first point to count in seconds. Whatever was written before it stays written.
class GraphRangeError : public std::out_of_range
{
public:
    explicit GraphRangeError(const std::string &what) : std::out_of_range(what) {}
};
