/*
 * Holds the five built-in shaders as function-local statics, each built on first use and kept
 * until the program ends, so references and pointers to them can be stored.
 */
#include "engine/render/shader.h"

namespace engine {

const Shader& Shader::Lit() {
    static const Shader s("Landmarks/Lit", ShaderKind::Lit);
    return s;
}
const Shader& Shader::SeeThrough() {
    static const Shader s("Landmarks/SeeThrough", ShaderKind::SeeThrough);
    return s;
}
const Shader& Shader::Slice() {
    static const Shader s("Landmarks/Slice", ShaderKind::Slice);
    return s;
}
const Shader& Shader::Sky() {
    static const Shader s("Landmarks/Sky", ShaderKind::Sky);
    return s;
}
const Shader& Shader::Unlit() {
    static const Shader s("Landmarks/Unlit", ShaderKind::Unlit);
    return s;
}

const Shader* Shader::Find(std::string_view name) {
    // Building this list constructs any shader not used yet; names must match exactly.
    for (const Shader* s : {&Lit(), &SeeThrough(), &Slice(), &Sky(), &Unlit()})
        if (s->Name() == name) return s;
    return nullptr;
}

}  // namespace engine
