{
  "name": "MobilePostprocessing",
  "queue": "Overlay",
  "keywords": ["USE_BLOOM", "USE_ABERRATION", "USE_ADJUSTMENTS", "USE_GRAIN", "USE_VIGNETTE", "USE_SCREEN_OUTLINE"],
  "passes": [
    {"name": "Composite", "vertex": "Blit.vert", "fragment": "MobilePostprocessingComposite.frag", "blend": "Off", "cull": "Off", "zTest": "Always", "zWrite": false},
    {"name": "BloomStep", "vertex": "Blit.vert", "fragment": "MobilePostprocessingBloomStep.frag", "blend": "Off", "cull": "Off", "zTest": "Always", "zWrite": false},
    {"name": "BloomPrefilter", "vertex": "Blit.vert", "fragment": "MobilePostprocessingPrefilter.frag", "blend": "Off", "cull": "Off", "zTest": "Always", "zWrite": false},
    {"name": "BlurStep", "vertex": "Blit.vert", "fragment": "MobilePostprocessingBlurStep.frag", "blend": "Off", "cull": "Off", "zTest": "Always", "zWrite": false}
  ]
}
