"""Small writer of the widget framework's skin and scene XML, shared by the table's
layout generators. A widget is a dict built by w(); write() turns a list of them into
the file text with two-space indentation."""
import os
from xml.sax.saxutils import quoteattr

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def pt(x, y):
    return "%g %g" % (x, y)


def w(name, skin, pos=None, props=(), ui=(), actions=(), children=(), visible=None, comment=None):
    """A scene "Widget": properties, user infos and action bindings are (key, value) pairs."""
    p = []
    if pos is not None:
        p.append(("Pos", pt(*pos)))
    if visible is not None:
        p.append(("Visible", "true" if visible else "false"))
    p.extend(props)
    return {"tag": "Widget", "attrs": [("Name", name), ("SkinTempName", skin)], "props": p, "ui": list(ui),
            "actions": list(actions), "children": list(children), "comment": comment}


def node(name, pos=(0, 0), children=(), **kw):
    return w(name, "Node", pos=pos, children=children, **kw)


def txt(name, pos, text, size=24, colour="255 255 255", left=False, outline=None, skin="Txt", ui=(), **kw):
    props = [("FontSize", str(size)), ("Color", colour)]
    if left:
        props += [("AnchorPoint", "0 0.5"), ("IsLeft", "true")]
    if outline:
        props.append(("OutLine", outline))
    props.append(("ShowTxt", text))
    return w(name, skin, pos=pos, props=props + list(kw.pop("props", ())), ui=ui, **kw)


def img(name, pos, texture, skin="Imagic", props=(), **kw):
    return w(name, skin, pos=pos, props=[("ImagicTexture", texture)] + list(props), **kw)


def raw(text):
    """Literal XML (a skin element, an include) placed as it stands."""
    return {"tag": None, "text": text}


def _emit(item, depth, out):
    pad = "  " * depth
    if item["tag"] is None:
        for line in item["text"].strip("\n").split("\n"):
            out.append(pad + line)
        return
    if item.get("comment"):
        out.append(pad + "<!-- %s -->" % item["comment"])
    attrs = " ".join("%s=%s" % (k, quoteattr(v)) for k, v in item["attrs"])
    body = ([("Property", k, v) for k, v in item["props"]] + [("UserInfo", k, v) for k, v in item["ui"]] +
            [("Action", k, v) for k, v in item["actions"]])
    if not body and not item["children"]:
        out.append("%s<%s %s/>" % (pad, item["tag"], attrs))
        return
    out.append("%s<%s %s>" % (pad, item["tag"], attrs))
    for tag, k, v in body:
        out.append('%s  <%s Key=%s Value=%s/>' % (pad, tag, quoteattr(k), quoteattr(v)))
    for child in item["children"]:
        _emit(child, depth + 1, out)
    out.append("%s</%s>" % (pad, item["tag"]))


def write(rel_path, root_tag, items, header):
    out = ['<?xml version="1.0" encoding="UTF-8"?>']
    out.append("<!-- " + header.strip().replace("\n", "\n     ") + "\n     Written by tools/assets/%s; change it there. -->"
               % os.path.basename(__import__("sys").argv[0]))
    out.append("<%s>" % root_tag)
    for item in items:
        _emit(item, 1, out)
    out.append("</%s>" % root_tag)
    path = os.path.join(ROOT, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return path
