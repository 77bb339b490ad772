/*
 * Icons drawn in the page's own document. An <img> of an SVG file makes the
 * web view build a whole document of its own for it, with its XML parser:
 * the icons on the first screen cost the web process about 1 MB more that
 * way than drawn inline. The files in icons/ stay the one source.
 */
import homeSvg from "../../icons/home.svg?raw";
import folderLtSvg from "../../icons/folderLt.svg?raw";
import closeAllTabsSvg from "../../icons/close_all_tabs.svg?raw";
import logoSvg from "../../icons/logo_bk.svg?raw";

interface SvgParts {
  attributes: Record<string, string>;
  inner: string;
}

// Attribute names as React spells them; the icon files use no others.
const REACT_NAMES: Record<string, string> = { viewBox: "viewBox", width: "width", height: "height", fill: "fill" };

function svgParts(source: string): SvgParts {
  const match = /^\s*<svg\b([^>]*)>([\s\S]*)<\/svg>\s*$/.exec(source);
  if (!match) throw new Error("not an SVG icon");
  const attributes: Record<string, string> = {};
  for (const [, name, value] of match[1].matchAll(/([\w:-]+)="([^"]*)"/g)) {
    if (REACT_NAMES[name]) attributes[REACT_NAMES[name]] = value;
  }
  return { attributes, inner: match[2] };
}

function iconOf(source: string) {
  const { attributes, inner } = svgParts(source);
  const markup = { __html: inner };
  return function Icon({ className, label }: { className?: string; label?: string }) {
    const naming = label ? { role: "img", "aria-label": label } : { "aria-hidden": true };
    return <svg {...attributes} {...naming} className={className} dangerouslySetInnerHTML={markup} />;
  };
}

export const HomeIcon = iconOf(homeSvg);
export const FolderLightIcon = iconOf(folderLtSvg);
export const CloseAllTabsIcon = iconOf(closeAllTabsSvg);
export const LogoIcon = iconOf(logoSvg);
