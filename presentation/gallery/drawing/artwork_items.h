#pragma once
// Artwork items: a simple-art symbol of Symbol1.Int, or a named artwork file of the artwork
// folder (vector .img and .art files, or a picture), the name taken from the item or from
// the client's bridge values.
#include <string>

namespace gallery {

void DrawArtworkItem();
void ResolveArtworkName(std::string& name);
void ArtworkNameFromItem(std::string& name);
void DrawImageFile(const std::string& path);
void DrawGraphPlaceholder();

}  // namespace gallery
