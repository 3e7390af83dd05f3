#pragma once
// Shaders are chosen by name; each backend has its own program for each kind.
//
//   "Landmarks/Lit"       lit colour ("_Color" x "_MainTex" x per-instance colour), ambient, fog
//   "Landmarks/SeeThrough" the hidden material: a faint glassy tint with bright rims, always blended
//   "Landmarks/Slice"     lit, discarding what lies beyond "_Cut" along "_CutDirection" (object space)
//   "Landmarks/Sky"       the backdrop: "_Color1" at the bottom of the view, "_Color2" at the top
//   "Landmarks/Unlit"     flat colour, no light, no fog

#include <string>
#include <string_view>

namespace engine {

enum class ShaderKind { Lit, SeeThrough, Slice, Sky, Unlit };

class Shader {
public:
    // A built-in shader by name, or null.
    static const Shader* Find(std::string_view name);
    static const Shader& Lit();
    static const Shader& SeeThrough();
    static const Shader& Slice();
    static const Shader& Sky();
    static const Shader& Unlit();

    const std::string& Name() const { return name_; }
    ShaderKind Kind() const { return kind_; }
    // Materials made with this shader blend unless told otherwise.
    bool TransparentByDefault() const { return kind_ == ShaderKind::SeeThrough; }

private:
    Shader(std::string name, ShaderKind kind) : name_(std::move(name)), kind_(kind) {}
    std::string name_;
    ShaderKind kind_;
};

}  // namespace engine
