"""The town's README: map and anchors."""


def text(town):
    lines = ["# The town", ""]
    for path, pos, yaw, note in town.anchors():
        lines.append("| `%s` | %.1f, %.2f, %.1f | %d | %s |" % (path, pos[0], pos[1], pos[2], round(yaw), note))
    return "\n".join(lines) + "\n"
