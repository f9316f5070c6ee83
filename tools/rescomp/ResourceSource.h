// ResourceSource.h - the resource compiler's reader of resource sources (.r text files).
//
// A source holds resource definitions; resources/README.md describes the format. Each definition becomes
// one StoredResource with its data in stored (big-endian) form, ready for WriteResourceFileImage.
#pragma once

#include "toolbox/resources/ResourceFileFormat.h"

#include <string>
#include <vector>

namespace rescomp {

struct SourceResource {
    toolbox_resources::StoredResource resource;
    std::string where;   // "file:line" of its definition
};

// Parses text (named fileName in messages) and appends its resources to *out. Returns false and sets
// *error to "file:line: message" at the first error; *out then holds only the resources before it.
bool ParseResourceSource(const std::string& text, const std::string& fileName, std::vector<SourceResource>* out,
                         std::string* error);

// Checks that no type and id pair is defined twice; false and *error naming both places when one is.
bool CheckDuplicates(const std::vector<SourceResource>& resources, std::string* error);

}  // namespace rescomp
