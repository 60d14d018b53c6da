// The embedded files need a library to live in; this file is its only source.
namespace vorlan {
int ResourceAnchor = 0;
}
