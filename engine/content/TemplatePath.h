// Paths into a template's tree: object names joined by '/', from the template's root; empty
// steps and "." stay where they are. One rule for the built tree and for its description.
#pragma once

#include <string_view>

namespace engine {

// The node at `path` below `root` (any tree whose nodes have `name` and `children`), calling
// `onStep` with each node passed on the way down, the last one included; null when a name on
// the way is missing.
template <class Node, class OnStep>
const Node* FollowTemplatePath(const Node& root, std::string_view path, OnStep onStep) {
  const Node* node = &root;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    const Node* next = nullptr;
    for (const Node& child : node->children) {
      if (child.name == name) {
        next = &child;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    onStep(*node);
  }
  return node;
}

template <class Node>
const Node* FollowTemplatePath(const Node& root, std::string_view path) {
  return FollowTemplatePath(root, path, [](const Node&) {});
}

}  // namespace engine
