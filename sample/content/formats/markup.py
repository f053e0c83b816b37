"""A short way to build XML."""

from xml.etree import ElementTree


def _spell(value):
    if isinstance(value, bool):
        return str(value).lower()
    return f"{value:.4f}".rstrip("0").rstrip(".") if isinstance(value, float) else str(value)


def element(tag, /, *content, **attributes):
    """An element whose content is elements or one plain value. Whatever is None is left out."""
    result = ElementTree.Element(tag, {key: _spell(value) for key, value in attributes.items() if value is not None})
    for item in content:
        if isinstance(item, ElementTree.Element):
            result.append(item)
        elif item is not None:
            result.text = _spell(item)
    return result


def document(root):
    ElementTree.indent(root, " ")
    return ElementTree.tostring(root, "UTF-8", xml_declaration=True) + b"\n"


def fields(**values):
    """One element for each value, named by its keyword."""
    return [element(name, value) for name, value in values.items()]
