// Removes the hosts entries of runs that ended early; those of runs still
// going on the machine stay.
import { removeHosts } from "./hosts.mjs";

removeHosts();
