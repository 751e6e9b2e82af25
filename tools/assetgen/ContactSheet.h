#pragma once

#include <string>
#include <vector>

#include "ResourceWriter.h"

namespace assetgen {

// One picture with every generated image and sheet frame, each labelled, for reviewing the art.
class ContactSheet {
public:
    static void write(const std::vector<ResourceWriter::Preview>& previews,
                      const std::string& path);
};

}  // namespace assetgen
