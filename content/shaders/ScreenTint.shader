{
  "name": "ScreenTint",
  "queue": "Overlay",
  "properties": {"_TintColor": [0, 0, 0, 0]},
  "passes": [
    {"name": "CopyTinted", "vertex": "Blit.vert", "fragment": "ScreenTint.frag", "blend": "Off", "cull": "Off", "zTest": "Always", "zWrite": false}
  ]
}
