#pragma once

namespace assetgen {

class ResourceWriter;

// The five emitter definitions in the common XML emitter format, each with its own small texture.
class ParticleWriter {
public:
    explicit ParticleWriter(ResourceWriter& out) : out_(out) {}
    void writeAll();

private:
    ResourceWriter& out_;
};

}  // namespace assetgen
