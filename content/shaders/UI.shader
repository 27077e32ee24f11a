{
  "name": "UI",
  "queue": "Overlay",
  "keywords": ["UI_SPRITE", "UI_GLYPH", "UI_SOLID"],
  "properties": {"_MainTex": "white", "_GlyphTex": "transparent", "_Tint": [0, 0, 0, 0]},
  "passes": [
    {"name": "UI", "vertex": "UI.vert", "fragment": "UI.frag", "blend": "Alpha", "cull": "Off", "zTest": "Always", "zWrite": false}
  ]
}
