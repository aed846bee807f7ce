#pragma once
// Small OpenGL helpers shared by the renderer's passes.
#include <epoxy/gl.h>

#include <string>

namespace render {

// Compiles and links a program from vertex and fragment bodies (no #version line: the
// window's GLSL header goes first). Throws std::runtime_error with the compiler's log.
// Linked programs are kept in the game's cache folder (render/program_cache.hpp) and loaded
// from there at later starts.
GLuint BuildProgram(const std::string& glslHeader, const char* vertexBody, const char* fragmentBody);

// A texture from tightly packed RGBA8 pixels, linear filtering, clamped.
GLuint MakeTexture(int width, int height, const void* rgba);

}  // namespace render
